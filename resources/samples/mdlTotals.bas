Attribute VB_Name = "mdlTotals"
Option Explicit

Global gRate As Double

Public Function LineTotal(Qty%, Price#) As Currency
Dim Total As Currency, Discount As Currency ' working values
If Qty > 10 Then Discount = 0.05 Else Discount = 0
Total = Qty * Price * (1 - Discount): LineTotal = Total
End Function

Public Function Describe(ByVal Name As String) As String
Select Case Len(Name)
Case 0
Describe = "(no name)"
Case Else
Describe = "Customer " & Name & " has an invoice waiting to be printed with every line shown in full"
End Select
End Function
